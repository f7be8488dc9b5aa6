/*
 * Holds one id with its text in nine languages, filled from a CSV record at construction and read
 * through getters. The text getters return references into the row, so a caller must not keep one
 * longer than the row itself.
 */
#pragma once

#include <cstdint>
#include <string>

#include "BackFrame/Common/CmnFuncForBack.h"

// One text in every language (table "Csv/Language"). Texts are taken exactly as written.
class LanguageConfig {
public:
    explicit LanguageConfig(const Velmont::CsvRecord& iData);

    int32_t ID() const { return id_; }
    const std::string& SChinese() const { return sChinese_; }
    const std::string& TChinese() const { return tChinese_; }
    const std::string& English() const { return english_; }
    const std::string& Japanese() const { return japanese_; }
    // Russian
    const std::string& EYu() const { return eYu_; }
    // Spanish
    const std::string& XiYu() const { return xiYu_; }
    // Portuguese
    const std::string& PuYu() const { return puYu_; }
    // German
    const std::string& DeYu() const { return deYu_; }
    // French
    const std::string& FaYu() const { return faYu_; }

private:
    // Must stay the first member: its initialiser checks the field count before the texts below
    // are read.
    int32_t id_;
    std::string sChinese_;
    std::string tChinese_;
    std::string english_;
    std::string japanese_;
    std::string eYu_;
    std::string xiYu_;
    std::string puYu_;
    std::string deYu_;
    std::string faYu_;
};
