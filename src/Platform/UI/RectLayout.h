#pragma once

// Layout: preferred sizes and the pass that applies layout groups and content size fitters.
//
// The frame loop runs the pass once per frame before drawing (and App::SaveFramePNG before its
// frame). The pass goes through the active tree children first: on each object a
// ContentSizeFitter sets its size from the object's preferred size, then a LayoutGroup places its
// children. Code that needs the positions of a freshly built list in the same frame calls
// RectLayout::Rebuild itself.

namespace Platform {

class GameObject;

// A component that knows how large it wants to be (texts, layout groups). A ContentSizeFitter
// reads the largest preferred value among the enabled ILayoutElement components of its object.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual float PreferredWidth() const = 0;
    virtual float PreferredHeight() const = 0;
};

namespace RectLayout {

// Runs the layout pass over the active subtree of iRoot.
void Rebuild(GameObject& iRoot);
// Runs it over every root of the current scene (what the frame loop does).
void RebuildScene();

// The largest preferred width/height among the enabled layout elements of an object; 0 when it
// has none.
float PreferredWidth(const GameObject& iObject);
float PreferredHeight(const GameObject& iObject);

}  // namespace RectLayout

}  // namespace Platform
