#include "ControllerBlockManager.h"
#include "PluginListSteps.h"
#include "strobara/Registry.h"

#include <cstring>

namespace {

// Copies as much of the text as fits before the field's last byte, then its zero.
// The bytes after the zero keep whatever the heap left there.
void CopyText(char* field, std::size_t fieldSize, const char* text) {
    std::size_t length = std::strlen(text);
    if (length > fieldSize - 1)
        length = fieldSize - 1;
    std::memcpy(field, text, length);
    field[length] = '\0';
}

// Names written by other modules are read only within their 16-byte field.
[[nodiscard]] bool SameName(const PluginInfo* record, const char* name) {
    const std::size_t length = std::strlen(name);
    return length < sizeof record->name &&
           std::strncmp(record->name, name, sizeof record->name) == 0;
}

} // namespace

void EnsureLinked(PluginListNode* node) {
    if (node->next == nullptr) {
        node->next = node;
        node->prev = node;
    }
}

PluginListNode* Begin(PluginList* list) {
    EnsureLinked(list);
    return list->next;
}

PluginListNode* End(PluginList* list) {
    EnsureLinked(list);
    return list;
}

PluginListNode* PushBack(ControllerBlockManager& manager, PluginList* list, PluginInfo* record) {
    EnsureLinked(list);
    auto* node = static_cast<PluginListNode*>(manager.SharedAlloc(sizeof(PluginListNode), true));
    if (node == nullptr)
        return nullptr;
    node->record = record;
    PluginListNode* tail = list->prev;
    PluginListNode* successor = tail->next;
    successor->prev = node;
    node->next = successor;
    node->prev = tail;
    tail->next = node;
    return node;
}

PluginInfo* FindPlugin(const char* name) {
    SharedRoot* root = ControllerBlockManager::Instance().GetSharedRoot();
    if (root == nullptr)
        return nullptr;
    for (PluginListNode* node = Begin(&root->plugins); node != End(&root->plugins);
         node = node->next) {
        if (node->record != nullptr && SameName(node->record, name))
            return node->record;
    }
    return nullptr;
}

PluginInfo* RegisterPlugin(const char* name, const char* author, const char* fileName,
                           const char* version, std::int32_t number1, std::int32_t number2,
                           const char* message) {
    ControllerBlockManager& manager = ControllerBlockManager::Instance();
    auto* record = static_cast<PluginInfo*>(manager.SharedAlloc(sizeof(PluginInfo), false));
    if (record == nullptr)
        return nullptr;
    CopyText(record->author, sizeof record->author, author);
    CopyText(record->fileName, sizeof record->fileName, fileName);
    CopyText(record->name, sizeof record->name, name);
    CopyText(record->version, sizeof record->version, version);
    record->number2 = number2;
    record->message = message;
    record->number1 = number1;
    // The record is complete before any other module can reach it.
    if (PushBack(manager, &manager.GetSharedRoot()->plugins, record) == nullptr) {
        // A record that can't be freed only stays unused in the heap.
        static_cast<void>(manager.SharedFree(record));
        return nullptr;
    }
    return record;
}
