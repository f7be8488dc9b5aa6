/*
 * Routes both log levels through one writer, which hands the message to the installed sink or
 * prints it to standard error when none is set.
 */
#include "Platform/Core/Log.h"

#include <cstdio>
#include <string>

namespace Platform::Log {

namespace {

Sink& CurrentSink() {
    static Sink sink;
    return sink;
}

void Write(Level iLevel, std::string_view iMessage) {
    if (const Sink& sink = CurrentSink()) {
        sink(iLevel, iMessage);
        return;
    }
    // A string_view need not end in a null byte, which %s relies on, hence the copy.
    const std::string line(iMessage);
    std::fprintf(stderr, "%s %s\n", iLevel == Level::Error ? "[error]" : "[info]", line.c_str());
}

}  // namespace

void Info(std::string_view iMessage) { Write(Level::Info, iMessage); }
void Error(std::string_view iMessage) { Write(Level::Error, iMessage); }
void SetSink(Sink iSink) { CurrentSink() = std::move(iSink); }

}  // namespace Platform::Log
