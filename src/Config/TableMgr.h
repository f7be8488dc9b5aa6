#pragma once

// The manager every table follows: one lazily created singleton per table that owns its
// rows, looked up by id, walked in file order.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "BackFrame/Common/CmnFuncForBack.h"
#include "BackFrame/Common/DataErrors.h"

template <class Row, class Derived>
class TableMgr {
public:
    static Derived& Instance() {
        auto& slot = Slot();
        if (!slot) {
            slot.reset(new Derived());
        }
        return *slot;
    }
    // Tests only: the next Instance() starts with an empty table.
    static void ResetInstanceForTesting() { Slot().reset(); }

    std::unordered_map<int32_t, Row> idMap;
    std::vector<int32_t> allKeys;
    bool inited = false;

    // Reads the table once. Either every record loads or the table stays empty and a
    // later call tries again; the error names the table, the line and the field.
    void Init() {
        if (inited) {
            return;
        }
        std::vector<Velmont::CsvRecord> records;
        try {
            records = Velmont::CmnFuncForBack::Instance().ReadCSV(resourcePath);
        } catch (const std::exception& e) {
            throw Velmont::TableLoadError(resourcePath, 0, "", e.what());
        }
        std::unordered_map<int32_t, Row> rows;
        std::vector<int32_t> keys;
        rows.reserve(records.size());
        keys.reserve(records.size());
        for (size_t i = 0; i < records.size(); ++i) {
            const int line = static_cast<int>(i) + 1;
            const Velmont::CsvRecord& record = records[i];
            try {
                auto id = record.empty() ? std::nullopt : Velmont::CmnFuncForBack::ParseInt(record.front());
                if (!id) {
                    if (record.empty()) {
                        throw Velmont::FieldError("0 (ID)", "empty record");
                    }
                    throw Velmont::FieldError("0 (ID)", "not a 32-bit integer: \"" + record.front() + "\"");
                }
                Row row(record);
                if (!rows.emplace(*id, std::move(row)).second) {
                    throw Velmont::FieldError("0 (ID)", "duplicate id " + std::to_string(*id));
                }
                keys.push_back(*id);
            } catch (const Velmont::FieldError& e) {
                // The field error's text starts with the field, which the load error names already.
                std::string_view detail = e.what();
                const std::string prefix = e.Field() + ": ";
                if (detail.substr(0, prefix.size()) == prefix) {
                    detail.remove_prefix(prefix.size());
                }
                throw Velmont::TableLoadError(resourcePath, line, e.Field(), std::string(detail));
            } catch (const std::exception& e) {
                throw Velmont::TableLoadError(resourcePath, line, "", e.what());
            }
        }
        idMap = std::move(rows);
        allKeys = std::move(keys);
        inited = true;
    }

    const Row& Get(int32_t id) const {
        auto it = idMap.find(id);
        if (it == idMap.end()) {
            throw Velmont::MissingIdError(resourcePath, id);
        }
        return it->second;
    }

    bool Contains(int32_t id) const { return idMap.find(id) != idMap.end(); }

    // Rows in file order that satisfy a test.
    template <class Pred>
    std::vector<const Row*> Where(Pred&& iPred) const {
        std::vector<const Row*> result;
        for (int32_t key : allKeys) {
            const Row& row = idMap.at(key);
            if (iPred(row)) {
                result.push_back(&row);
            }
        }
        return result;
    }

    const std::string& ResourcePath() const { return resourcePath; }

protected:
    explicit TableMgr(std::string iResourcePath) : resourcePath(std::move(iResourcePath)) {}
    ~TableMgr() = default;

private:
    static std::unique_ptr<Derived>& Slot() {
        static std::unique_ptr<Derived> slot;
        return slot;
    }

    std::string resourcePath;
};
