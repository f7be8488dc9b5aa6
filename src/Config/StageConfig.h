/*
 * Describes one stage as an id and eleven integer lists, with separate easy and hard versions of
 * the size, the enemies and the coefficients. The lists are handed out by const reference and
 * there are no setters. List lengths are not checked in this class, so code that indexes a list
 * has to test its size first.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "BackFrame/Common/CmnFuncForBack.h"

// One story or wild stage (table "Csv/Stage"). Every column after the id is a list.
class StageConfig {
public:
    explicit StageConfig(const Velmont::CsvRecord& iData);

    int32_t ID() const { return id_; }
    // [rows, columns]
    const std::vector<int32_t>& EasySize() const { return easySize_; }
    const std::vector<int32_t>& HardSize() const { return hardSize_; }
    const std::vector<int32_t>& Charas() const { return charas_; }
    const std::vector<int32_t>& Resources() const { return resources_; }
    const std::vector<int32_t>& Buildings() const { return buildings_; }
    const std::vector<int32_t>& Story() const { return story_; }
    const std::vector<int32_t>& SecStory() const { return secStory_; }
    // The class does not choose between easy and hard; the caller picks the getter that fits the
    // difficulty.
    const std::vector<int32_t>& EasyEnemies() const { return easyEnemies_; }
    const std::vector<int32_t>& HardEnemies() const { return hardEnemies_; }
    // [boss skill chance %, enemy attack %, enemy hit points %]
    const std::vector<int32_t>& EasyCoe() const { return easyCoe_; }
    const std::vector<int32_t>& HardCoe() const { return hardCoe_; }

private:
    // Declared first so that the count check in its initialiser precedes the list reads.
    int32_t id_;
    std::vector<int32_t> easySize_;
    std::vector<int32_t> hardSize_;
    std::vector<int32_t> charas_;
    std::vector<int32_t> resources_;
    std::vector<int32_t> buildings_;
    std::vector<int32_t> story_;
    std::vector<int32_t> secStory_;
    std::vector<int32_t> easyEnemies_;
    std::vector<int32_t> hardEnemies_;
    std::vector<int32_t> easyCoe_;
    std::vector<int32_t> hardCoe_;
};
