// The framework's own components as layout files name them, with their fields.

#include "Platform/Anim/AnimatorYaml.h"
#include "Platform/Anim/ParamAnimator.h"
#include "Platform/Anim/SkeletonGraphic.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Layout/ComponentTypes.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/CanvasScaler.h"
#include "Platform/UI/ContentSizeFitter.h"
#include "Platform/UI/EventTrigger.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/InputField.h"
#include "Platform/UI/LayoutGroup.h"
#include "Platform/UI/RawImage.h"
#include "Platform/UI/RectMask.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/Text.h"
#include "Platform/Video/VideoPlayer.h"

#include <stdexcept>

namespace Platform::Layout {

namespace {

// "center" and "middle_center" are two spellings of the same anchor. Text's align and the layout
// groups' child_alignment share this table. The vector is filled during static initialisation, so
// a field list that uses it must not be built from another file's static initialiser, where it
// could still be empty.
const std::vector<std::pair<std::string_view, TextAnchor>> kAnchorNames = {
    {"upper_left", TextAnchor::UpperLeft},     {"upper_center", TextAnchor::UpperCenter},
    {"upper_right", TextAnchor::UpperRight},   {"middle_left", TextAnchor::MiddleLeft},
    {"center", TextAnchor::MiddleCenter},      {"middle_center", TextAnchor::MiddleCenter},
    {"middle_right", TextAnchor::MiddleRight}, {"lower_left", TextAnchor::LowerLeft},
    {"lower_center", TextAnchor::LowerCenter}, {"lower_right", TextAnchor::LowerRight},
};

// The accessors are members of Graphic, so T has to derive from it. Each caller adds these two
// fields ahead of its own.
template <class T>
void GraphicFields(FieldList<T>& f) {
    f.Property("color", &Graphic::GetColor, &Graphic::SetColor)
        .Property("raycast", &Graphic::RaycastTarget, &Graphic::SetRaycastTarget);
}

// T is the concrete group, so the padding lambdas receive that type while the accessors come from
// LayoutGroup. Padding needs a custom reader because one list of four numbers becomes a single
// SetPadding call; the second lambda carries the value to a clone.
template <class T>
void LayoutGroupFields(FieldList<T>& f) {
    f.Custom(
         "padding", "[left, right, top, bottom]",
         [](T& ioSelf, const YAML::Node& iNode, BindContext&) {
             // The size is checked before indexing, since v[3] on a shorter list would read past
             // its end. The numbers go on in written order: [10, 20, 5, 0] means left 10, right
             // 20, top 5, bottom 0.
             const std::vector<YAML::Node> v = ReadList(iNode);
             if (v.size() != 4) throw NodeError(iNode, "expected [left, right, top, bottom]");
             ioSelf.SetPadding({ReadFloat(v[0]), ReadFloat(v[1]), ReadFloat(v[2]), ReadFloat(v[3])});
         },
         [](const T& iSource, T& ioCopy, const CloneMap&) { ioCopy.SetPadding(iSource.GetPadding()); })
        .template Choice<TextAnchor>("child_alignment", &LayoutGroup::GetChildAlignment, &LayoutGroup::SetChildAlignment,
                                     kAnchorNames);
}

// The border and native_size fields have no plain getter and setter pair that fits a YAML value,
// so each gets a reader for the file and a separate step for cloning.
void ImageFields(FieldList<Image>& f) {
    GraphicFields(f);
    f.Property("sprite", &Image::GetSprite, &Image::SetSprite)
        .Choice<ImageType>("type", &Image::Type, &Image::SetType,
                           {{"simple", ImageType::Simple}, {"sliced", ImageType::Sliced}, {"filled", ImageType::Filled}})
        .Custom(
            "border", "[left, bottom, right, top] in sprite pixels",
            [](Image& ioSelf, const YAML::Node& iNode, BindContext&) {
                // The order here runs left, bottom, right, top, unlike the padding of layout
                // groups: [12, 8, 10, 6] gives left 12, bottom 8, right 10, top 6. A list of any
                // other length is rejected before the indexing.
                const std::vector<YAML::Node> v = ReadList(iNode);
                if (v.size() != 4) throw NodeError(iNode, "expected [left, bottom, right, top]");
                ioSelf.SetBorder({ReadFloat(v[0], 0), ReadFloat(v[1], 0), ReadFloat(v[2], 0), ReadFloat(v[3], 0)});
            },
            [](const Image& iSource, Image& ioCopy, const CloneMap&) { ioCopy.SetBorder(iSource.Border()); })
        .Property("fill_center", &Image::FillCenter, &Image::SetFillCenter)
        .Property("pixels_per_unit", &Image::PixelsPerUnitMultiplier, &Image::SetPixelsPerUnitMultiplier)
        .Choice<ImageFillMethod>("fill_method", &Image::FillMethod, &Image::SetFillMethod,
                                 {{"horizontal", ImageFillMethod::Horizontal},
                                  {"vertical", ImageFillMethod::Vertical},
                                  {"radial90", ImageFillMethod::Radial90},
                                  {"radial180", ImageFillMethod::Radial180},
                                  {"radial360", ImageFillMethod::Radial360}})
        .Property("fill_origin", &Image::FillOrigin, &Image::SetFillOrigin)
        .Property("fill_amount", &Image::FillAmount, &Image::SetFillAmount)
        .Property("fill_clockwise", &Image::FillClockwise, &Image::SetFillClockwise)
        .Custom(
            "native_size", "true or false",
            [](Image& ioSelf, const YAML::Node& iNode, BindContext&) {
                // This is an action, not a stored setting: true calls SetNativeSize once, false
                // leaves the size alone. There is nothing to read back, hence the empty clone
                // step. It stands last in the list, behind the sprite it sizes the image for.
                if (ReadBool(iNode)) ioSelf.SetNativeSize();
            },
            [](const Image&, Image&, const CloneMap&) {});
}

// A text can be given literally through text or by number through text_id. Both are ordinary
// entries of the list, with text_id placed after text, and both take part in cloning.
void TextFields(FieldList<Text>& f) {
    GraphicFields(f);
    f.Property("text", &Text::GetText, &Text::SetText)
        .Custom(
            "text_id", "a text id",
            [](Text& ioSelf, const YAML::Node& iNode, BindContext&) { ioSelf.SetTextId(ReadInt(iNode, -1)); },
            [](const Text& iSource, Text& ioCopy, const CloneMap&) {
                // A negative id means that the source has no text id. Skipping it leaves the copy
                // with the literal string carried over by the text field.
                if (iSource.TextId() >= 0) ioCopy.SetTextId(iSource.TextId());
            })
        .Property("font", &Text::GetFont, &Text::SetFont)
        .Accessor<int>(
            "size", [](const Text& iSelf) { return iSelf.FontSize(); },
            [](Text& ioSelf, int iSize) { ioSelf.SetFontSize(iSize); })
        .Choice<TextAnchor>("align", &Text::Alignment, &Text::SetAlignment, kAnchorNames)
        .Property("rich", &Text::GetRichText, &Text::SetRichText)
        .Property("line_spacing", &Text::LineSpacing, &Text::SetLineSpacing)
        .Property("wrap", &Text::Wrap, &Text::SetWrap)
        .Property("clip_to_rect", &Text::ClipToRect, &Text::SetClipToRect)
        // The colours switch their effect on, so the switches come after them.
        .Property("outline_color", &Text::OutlineColor, &Text::SetOutlineColor)
        .Property("outline", &Text::HasOutline, &Text::SetHasOutline)
        .Property("outline_width", &Text::OutlineWidth, &Text::SetOutlineWidth)
        .Property("shadow_color", &Text::ShadowColor, &Text::SetShadowColor)
        .Property("shadow", &Text::HasShadow, &Text::SetHasShadow)
        .Property("shadow_distance", &Text::ShadowDistance, &Text::SetShadowDistance);
}

// Click calls are stored on the button as pairs of target object and method name. Reading them
// takes two stages: the entries are checked for shape at once, while targets are looked up in a
// deferred step.
void ButtonFields(FieldList<Button>& f) {
    f.Property("interactable", &Button::Interactable, &Button::SetInteractable)
        .Custom(
            "on_click", "a list of {target: object path, method: name}",
            [](Button& ioSelf, const YAML::Node& iNode, BindContext& ioContext) {
                // Target paths are resolved starting from the object that holds the button, and
                // that object is itself the target when an entry names none.
                GameObject* holder = &ioContext.Holder();
                // The deferred step keeps a handle instead of a raw reference to the button, and
                // tests what the handle yields before using it.
                Handle<Component> self(&ioSelf);
                for (const YAML::Node& entry : ReadList(iNode)) {
                    CheckKeys(entry, {"target", "method"});
                    const YAML::Node target = Entry(entry, "target");
                    const YAML::Node method = Entry(entry, "method");
                    // Only target may be left out. An entry without a method is refused here,
                    // before anything is deferred for it.
                    if (!method.IsDefined()) throw NodeError(entry, "a click call needs a 'method'");
                    const std::string name = ReadString(method);
                    // A target may be an object that the file lists further down, so the lookup
                    // has to wait. The nodes, the name and the handle are captured by value
                    // because the loop's locals are gone by then; ioContext is captured by
                    // reference and holder as a plain pointer, so both must outlive the deferred
                    // calls.
                    ioContext.Defer([&ioContext, holder, target, method, name, self] {
                        GameObject& object = target.IsDefined() ? ioContext.Resolve(*holder, target) : *holder;
                        // One component with the method is enough, whichever it is. Checking now
                        // makes a misspelled name fail while the layout is loading, with the error
                        // placed at the method entry, instead of at the first click.
                        bool found = false;
                        for (const auto& c : object.Components()) found = found || c->HasMethod(name);
                        if (!found) throw NodeError(method, "no component of '" + object.Name() + "' has a method '" + name + "'");
                        // dynamic_cast on a null pointer gives null, so a handle that no longer
                        // yields a component makes this step do nothing.
                        if (auto* button = dynamic_cast<Button*>(self.Get())) {
                            // Each entry appends to the calls already on the button and writes the
                            // whole list back. With two entries the second step reads a list that
                            // holds the first call and adds its own, so neither replaces the
                            // other.
                            auto calls = button->PersistentCalls();
                            calls.push_back({Handle<GameObject>(&object), name});
                            button->SetPersistentCalls(std::move(calls));
                        }
                    });
                }
            },
            [](const Button& iSource, Button& ioCopy, const CloneMap& iMap) {
                // The list is copied and each target passed through iMap, so that a call aimed at
                // an object cloned along with the button can lead to its copy. Keeping the
                // source's handles would make the clone's clicks act on the original objects.
                auto calls = iSource.PersistentCalls();
                for (auto& call : calls) call.target = iMap.Map(call.target.Get());
                ioCopy.SetPersistentCalls(std::move(calls));
            });
}

// The data field comes before animation because an animation can be set only on a skeleton that is
// already valid.
void SkeletonFields(FieldList<SkeletonGraphic>& f) {
    GraphicFields(f);
    f.Property("data", &SkeletonGraphic::Data, &SkeletonGraphic::SetData)
        .Property("time_scale", &SkeletonGraphic::TimeScale, &SkeletonGraphic::SetTimeScale)
        .Custom(
            "animation", "{name: animation, loop: true or false}",
            [](SkeletonGraphic& ioSelf, const YAML::Node& iNode, BindContext&) {
                CheckKeys(iNode, {"name", "loop"});
                const YAML::Node name = Entry(iNode, "name");
                if (!name.IsDefined()) throw NodeError(iNode, "an animation needs a 'name'");
                // A missing loop counts as false, so {name: idle} calls SetAnimation(0, "idle",
                // false).
                const YAML::Node loop = Entry(iNode, "loop");
                // This catches data that is absent or did not give a valid skeleton, and reports
                // it at the animation node before SetAnimation is reached.
                if (!ioSelf.IsValid()) throw NodeError(iNode, "an animation needs the skeleton's 'data' first");
                ioSelf.SetAnimation(0, ReadString(name), loop.IsDefined() && ReadBool(loop));
            },
            [](const SkeletonGraphic& iSource, SkeletonGraphic& ioCopy, const CloneMap&) {
                // Only the entry on track 0 is carried over, the same track the reader fills. Its
                // name and loop flag are copied but not its playback position, so the clone starts
                // the animation afresh. Without a current entry, or when the copy has no valid
                // skeleton, nothing is set.
                if (const auto* entry = iSource.Current(0); entry != nullptr && ioCopy.IsValid()) {
                    ioCopy.SetAnimation(0, entry->animation, entry->loop);
                }
            });
}

}  // namespace

// Ties each type name to a function that describes its fields. The strings are what layout files
// spell, so renaming one breaks the files that use it. The order of fields within a list matters
// where one setter depends on another, as with colours and their switches in Text.
void RegisterBuiltinTypes() {
    RegisterComponentType<Canvas>("Canvas", [](FieldList<Canvas>& f) {
        f.Property("override_sorting", &Canvas::OverrideSorting, &Canvas::SetOverrideSorting)
            .Property("sorting_order", &Canvas::SortingOrder, &Canvas::SetSortingOrder);
    });
    // SetReference takes two floats while the file gives one pair, so lambdas bridge the two
    // instead of a direct getter and setter.
    RegisterComponentType<CanvasScaler>("CanvasScaler", [](FieldList<CanvasScaler>& f) {
        f.Accessor<Vec2>(
             "reference", [](const CanvasScaler& s) { return s.Reference(); },
             [](CanvasScaler& s, Vec2 v) { s.SetReference(v.x, v.y); })
            .Property("match", &CanvasScaler::Match, &CanvasScaler::SetMatch);
    });
    RegisterComponentType<CanvasGroup>("CanvasGroup", [](FieldList<CanvasGroup>& f) {
        f.Property("alpha", &CanvasGroup::Alpha, &CanvasGroup::SetAlpha)
            .Property("interactable", &CanvasGroup::Interactable, &CanvasGroup::SetInteractable)
            .Property("blocks_raycasts", &CanvasGroup::BlocksRaycasts, &CanvasGroup::SetBlocksRaycasts);
    });
    RegisterComponentType<Image>("Image", [](FieldList<Image>& f) { ImageFields(f); });
    // Only the shared colour and raycast fields can be written in a layout; the picture itself has
    // no field here.
    RegisterComponentType<RawImage>("RawImage", [](FieldList<RawImage>& f) { GraphicFields(f); });
    RegisterComponentType<Text>("Text", [](FieldList<Text>& f) { TextFields(f); });
    RegisterComponentType<Button>("Button", [](FieldList<Button>& f) { ButtonFields(f); });
    // This type and RectMask have empty field lists: a layout can add the component but has
    // nothing to set on it.
    RegisterComponentType<EventTrigger>("EventTrigger", [](FieldList<EventTrigger>&) {});
    RegisterComponentType<RectMask>("RectMask", [](FieldList<RectMask>&) {});
    // The text component, placeholder and character limit are listed before text, so they are in
    // place by the time the initial string is set.
    RegisterComponentType<InputField>("InputField", [](FieldList<InputField>& f) {
        f.Property("text_component", &InputField::TextComponent, &InputField::SetTextComponent)
            .Property("placeholder", &InputField::Placeholder, &InputField::SetPlaceholder)
            .Property("character_limit", &InputField::CharacterLimit, &InputField::SetCharacterLimit)
            .Property("text", &InputField::GetText, &InputField::SetText)
            .Property("caret_color", &InputField::CaretColor, &InputField::SetCaretColor)
            .Property("caret_width", &InputField::CaretWidth, &InputField::SetCaretWidth);
    });
    RegisterComponentType<ScrollView>("ScrollView", [](FieldList<ScrollView>& f) {
        f.Property("content", &ScrollView::Content, &ScrollView::SetContent)
            .Property("horizontal", &ScrollView::Horizontal, &ScrollView::SetHorizontal)
            .Property("vertical", &ScrollView::Vertical, &ScrollView::SetVertical)
            .Choice<ScrollView::MovementType>("movement", &ScrollView::GetMovementType, &ScrollView::SetMovementType,
                                              {{"clamped", ScrollView::MovementType::Clamped},
                                               {"elastic", ScrollView::MovementType::Elastic}})
            .Property("elasticity", &ScrollView::Elasticity, &ScrollView::SetElasticity)
            .Property("inertia", &ScrollView::Inertia, &ScrollView::SetInertia)
            .Property("deceleration_rate", &ScrollView::DecelerationRate, &ScrollView::SetDecelerationRate)
            .Property("scroll_sensitivity", &ScrollView::ScrollSensitivity, &ScrollView::SetScrollSensitivity);
    });
    // A generic lambda, because the horizontal and vertical groups have different FieldList types
    // but the same fields. The two registrations below capture it by copy, so the functions they
    // hand over don't depend on this local after the method returns.
    auto linear = [](auto& f) {
        LayoutGroupFields(f);
        f.Property("spacing", &LinearLayoutGroup::Spacing, &LinearLayoutGroup::SetSpacing);
    };
    RegisterComponentType<HorizontalLayoutGroup>("HorizontalLayoutGroup",
            [linear](FieldList<HorizontalLayoutGroup>& f) { linear(f); });
    RegisterComponentType<VerticalLayoutGroup>("VerticalLayoutGroup",
            [linear](FieldList<VerticalLayoutGroup>& f) { linear(f); });
    // The grid has its own spacing accessors, so it takes only the shared layout group fields and
    // not the linear ones.
    RegisterComponentType<GridLayoutGroup>("GridLayoutGroup", [](FieldList<GridLayoutGroup>& f) {
        LayoutGroupFields(f);
        using C = GridLayoutGroup::Constraint;
        // The constraint and its count are two fields in the file but one SetConstraint call on
        // the grid. Each setter passes the other value back as it currently is, so neither wipes
        // out the other. For columns with a count of 3 the first call sets FixedColumnCount with
        // the existing count, and the second sets FixedColumnCount with 3.
        f.Property("cell_size", &GridLayoutGroup::CellSize, &GridLayoutGroup::SetCellSize)
            .Property("spacing", &GridLayoutGroup::Spacing, &GridLayoutGroup::SetSpacing)
            .Choice<C>(
                "constraint", &GridLayoutGroup::GetConstraint,
                [](GridLayoutGroup& g, C c) { g.SetConstraint(c, g.ConstraintCount()); },
                {{"flexible", C::Flexible}, {"columns", C::FixedColumnCount}, {"rows", C::FixedRowCount}})
            .Accessor<int>(
                "constraint_count", [](const GridLayoutGroup& g) { return g.ConstraintCount(); },
                [](GridLayoutGroup& g, int n) {
                    // A count of 0 or less is refused before the grid is touched. The setter gets
                    // only a number and no node, which is why it throws a standard exception and
                    // not a NodeError.
                    if (n < 1) throw std::invalid_argument("constraint_count must be at least 1");
                    g.SetConstraint(g.GetConstraint(), n);
                });
    });
    RegisterComponentType<ContentSizeFitter>("ContentSizeFitter", [](FieldList<ContentSizeFitter>& f) {
        using M = ContentSizeFitter::FitMode;
        f.Choice<M>("horizontal_fit", &ContentSizeFitter::HorizontalFit, &ContentSizeFitter::SetHorizontalFit,
                    {{"unconstrained", M::Unconstrained}, {"preferred", M::PreferredSize}})
            .Choice<M>("vertical_fit", &ContentSizeFitter::VerticalFit, &ContentSizeFitter::SetVerticalFit,
                       {{"unconstrained", M::Unconstrained}, {"preferred", M::PreferredSize}});
    });
    RegisterComponentType<AudioSource>("AudioSource", [](FieldList<AudioSource>& f) {
        f.Property("clip", &AudioSource::GetClip, &AudioSource::SetClip)
            .Property("loop", &AudioSource::Loop, &AudioSource::SetLoop)
            .Property("volume", &AudioSource::Volume, &AudioSource::SetVolume);
    });
    RegisterComponentType<SkeletonGraphic>("SkeletonGraphic",
            [](FieldList<SkeletonGraphic>& f) { SkeletonFields(f); });
    RegisterComponentType<VideoPlayer>("VideoPlayer", [](FieldList<VideoPlayer>& f) {
        f.Property("clip", &VideoPlayer::GetClip, &VideoPlayer::SetClip)
            .Property("loop", &VideoPlayer::Loop, &VideoPlayer::SetLoop)
            .Property("target", &VideoPlayer::Target, &VideoPlayer::SetTarget);
    });
    // The animator is read as one unit and not field by field, since its states, clips and
    // parameters refer to each other.
    RegisterComponentType<ParamAnimator>("ParamAnimator", [](FieldList<ParamAnimator>& f) {
        f.Whole(
            [](ParamAnimator& ioSelf, const YAML::Node& iNode, BindContext& ioContext) {
                // Shared ownership keeps the definition alive for the deferred check, which runs
                // after this function has returned.
                auto definition = std::make_shared<AnimatorDefinition>(ParseAnimator(iNode));
                // Sprites that clips switch to are resources of the file like any other.
                for (const AnimatorState& state : definition->states) {
                    // The motion is a variant; a state that holds something other than a clip
                    // directly is passed over by this loop.
                    const auto* clip = std::get_if<AnimationClip>(&state.motion);
                    if (clip == nullptr) continue;
                    for (const ClipCurve& curve : clip->curves) {
                        // Only sprite curves have keys that name a resource, so the others need no
                        // lookup.
                        if (curve.property != ClipProperty::Sprite) continue;
                        for (const ClipKey& key : curve.keys) {
                            const auto* path = std::get_if<std::string>(&key.value);
                            // An empty path names no sprite, so the key is neither loaded nor
                            // noted.
                            if (path == nullptr || path->empty()) continue;
                            // The path test comes first, and a path that fails it is never handed
                            // to Load. Both failures give the same message, which names the state
                            // because the error's node is the whole animator and would not show
                            // which clip is meant.
                            if (!Resources::IsSafePath(*path) || !Resources::Load<Sprite>(*path)) {
                                throw NodeError(iNode, "state '" + state.name + "' shows a sprite that does not exist: '" +
                                                           *path + "'");
                            }
                            ioContext.NoteResource(Resources::Kind::Sprite, *path);
                        }
                    }
                }
                // Applied only after every sprite path has passed, so a bad path throws before the
                // component is changed.
                ApplyAnimator(ioSelf, *definition);
                GameObject* holder = &ioContext.Holder();
                // Clip targets may lie in children listed after the component.
                ioContext.Defer([definition, holder] { CheckAnimatorTargets(*definition, *holder); });
            },
            [](const ParamAnimator& iSource, ParamAnimator& ioCopy, const CloneMap&) {
                // The copy is rebuilt through the same kind of calls that build an animator:
                // parameters first, then states, then the default state, whose name should already
                // be known by then.
                for (const auto& [name, kind] : iSource.Parameters()) ioCopy.AddParameter(name, kind);
                // Each state is moved out of what States() returns, so that must be a fresh
                // container. If it gave access to the source's own states, cloning would empty the
                // original.
                for (AnimatorState& state : iSource.States()) ioCopy.AddState(std::move(state));
                // An empty name means that no default was chosen, and the copy then keeps whatever
                // it has without a call.
                if (!iSource.DefaultState().empty()) ioCopy.SetDefaultState(iSource.DefaultState());
            });
    });
}

}  // namespace Platform::Layout
