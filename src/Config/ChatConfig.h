#pragma once

#include <cstdint>
#include <string>

#include "BackFrame/Common/CmnFuncForBack.h"

// One line of a story scene (table "Csv/Chat").
class ChatConfig {
public:
    explicit ChatConfig(const Velmont::CsvRecord& iData);

    int32_t ID() const { return id_; }
    // Speaker key: picks portrait and voice, compared with the scene's lead role.
    const std::string& Name() const { return name_; }
    // The line in the player's language, ready to show: '@' stands for '/', which a table
    // field cannot hold, and "$^&" for the player's name in colour.
    std::string Content() const;
    // Video played with the line; empty for none.
    const std::string& videoName() const { return videoName_; }

private:
    int32_t id_;
    std::string name_;
    int32_t content_;
    std::string videoName_;
};
