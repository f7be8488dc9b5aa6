/*
 * Answers a compliance start-up with a result code, delivered through one registered callback some
 * frames later. Startup takes its code from the scripted queue and Deliver takes it from the
 * caller; both hand it to Answer, which posts the delivery. The callback is looked up when the
 * answer arrives, so the one registered by then receives it.
 */
#include "Platform/Services/Compliance.h"

#include "Platform/Core/Log.h"
#include "Platform/Services/ServiceError.h"
#include "Platform/Services/ServicePost.h"
#include "Platform/Services/StoreSdk.h"

namespace Platform {

Compliance& Compliance::Instance() {
    static Compliance compliance;
    return compliance;
}

void Compliance::SetCallback(Callback iCallback) { callback = std::move(iCallback); }

void Compliance::ClearCallback() { callback = nullptr; }

void Compliance::Startup(std::string iUnionId) {
    if (!StoreSdk::Instance().IsInited()) {
        throw ServiceError("compliance: the store SDK is not started");
    }
    // Recorded only after the check above, so a call that throws leaves no id behind and uses up
    // no scripted code.
    startupIds.push_back(std::move(iUnionId));
    // Used when the queue is empty; a scripted entry replaces it and serves one call.
    Scripted next{kPass, {}};
    if (!scripted.empty()) {
        next = std::move(scripted.front());
        scripted.pop_front();
    }
    Answer(next.code, std::move(next.message), delayFrames);
}

void Compliance::Deliver(int iCode, std::string iMessage) { Answer(iCode, std::move(iMessage), 1); }

void Compliance::Answer(int iCode, std::string iMessage, int iFrames) {
    ServicePost::AfterFrames(iFrames, [this, iCode, message = std::move(iMessage)] {
        if (!callback) {
            Log::Info("Compliance: code " + std::to_string(iCode) + " with no callback registered");
            return;
        }
        // A copy: the callback may clear or replace itself.
        const Callback target = callback;
        ServicePost::Guarded("compliance", [&] { target(iCode, message); });
    });
}

void Compliance::ScriptCode(int iCode, std::string iMessage) { scripted.push_back(Scripted{iCode, std::move(iMessage)}); }

void Compliance::Reset() {
    callback = nullptr;
    scripted.clear();
    startupIds.clear();
    delayFrames = 1;
}

}  // namespace Platform
