/*
 * Ties ChatConfig rows to the "Csv/Chat" table, adding no lookups.
 */
#pragma once

#include "Config/ChatConfig.h"
#include "Config/TableMgr.h"

class ChatConfigMgr : public TableMgr<ChatConfig, ChatConfigMgr> {
private:
    friend class TableMgr<ChatConfig, ChatConfigMgr>;
    ChatConfigMgr() : TableMgr("Csv/Chat") {}
};
