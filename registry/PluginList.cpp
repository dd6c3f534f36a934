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

namespace {

// More records than any process holds: a longer walk is a circle that misses the
// head.
constexpr std::size_t MostNodes = 4096;

// Whether a node can be read: the head, or a block of the shared heap.
[[nodiscard]] bool Readable(ControllerBlockManager& manager, PluginList* list,
                            const PluginListNode* node) {
    return node == list || manager.IsSharedBlock(node);
}

// Calls `visit` with each node, oldest first, while it answers true; false, the list
// then marked broken, when a node or a record lies outside the shared heap or the
// walk would never end.
[[nodiscard]] bool WalkList(ControllerBlockManager& manager, PluginList* list,
                            bool (*visit)(PluginListNode* node, const void* sought, void* found),
                            const void* sought, void* found) {
    if (manager.ListBroken())
        return false;
    // Other modules write this list too: every node and record is looked at before
    // it is read, and the walk is bounded, so that garbage can neither fault nor
    // hang the game.
    std::size_t walked = 0;
    for (PluginListNode* node = Begin(list); node != End(list); node = node->next) {
        const bool readable = Readable(manager, list, node) &&
                              (node->record == nullptr || manager.IsSharedBlock(node->record));
        if (!readable || ++walked > MostNodes) {
            manager.MarkListBroken();
            return false;
        }
        if (!visit(node, sought, found))
            return true;
    }
    return true;
}

} // namespace

PluginListNode* PushBack(ControllerBlockManager& manager, PluginList* list, PluginInfo* record) {
    EnsureLinked(list);
    // The tail must lead back to the head, or the list is no list to add to.
    PluginListNode* tail = list->prev;
    if (manager.ListBroken() || !Readable(manager, list, tail) || tail->next != list) {
        manager.MarkListBroken();
        return nullptr;
    }
    auto* node = static_cast<PluginListNode*>(manager.SharedAlloc(sizeof(PluginListNode), true));
    if (node == nullptr)
        return nullptr;
    node->record = record;
    node->next = list;
    node->prev = tail;
    list->prev = node;
    tail->next = node;
    return node;
}

PluginInfo* FindPlugin(const char* name) {
    ControllerBlockManager& manager = ControllerBlockManager::Instance();
    SharedRoot* root = manager.GetSharedRoot();
    if (root == nullptr)
        return nullptr;
    PluginInfo* found = nullptr;
    static_cast<void>(WalkList(
        manager, &root->plugins,
        [](PluginListNode* node, const void* sought, void* into) {
            const bool same =
                node->record != nullptr && SameName(node->record, static_cast<const char*>(sought));
            if (same)
                *static_cast<PluginInfo**>(into) = node->record;
            return !same;
        },
        name, &found));
    return found;
}

bool PluginListBroken() {
    return ControllerBlockManager::Instance().ListBroken();
}

PluginInfo* RegisterPlugin(const char* name, const char* author, const char* fileName,
                           const char* version, std::int32_t number1, std::int32_t number2,
                           const char* message) {
    ControllerBlockManager& manager = ControllerBlockManager::Instance();
    SharedRoot* root = manager.GetSharedRoot();
    if (root == nullptr || manager.ListBroken())
        return nullptr;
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
    if (PushBack(manager, &root->plugins, record) == nullptr) {
        // A record that can't be freed only stays unused in the heap.
        static_cast<void>(manager.SharedFree(record));
        return nullptr;
    }
    return record;
}

bool UnregisterPlugin(PluginInfo* record) {
    ControllerBlockManager& manager = ControllerBlockManager::Instance();
    SharedRoot* root = manager.GetSharedRoot();
    if (root == nullptr || record == nullptr)
        return false;
    PluginListNode* found = nullptr;
    const bool walked = WalkList(
        manager, &root->plugins,
        [](PluginListNode* node, const void* sought, void* into) {
            const bool same = node->record == sought;
            if (same)
                *static_cast<PluginListNode**>(into) = node;
            return !same;
        },
        record, &found);
    if (!walked || found == nullptr)
        return false;
    PluginListNode* before = found->prev;
    PluginListNode* after = found->next;
    if (!Readable(manager, &root->plugins, before) || before->next != found)
        return false;
    before->next = after;
    after->prev = before;
    // Blocks that can't be freed only stay unused in the heap.
    static_cast<void>(manager.SharedFree(found));
    static_cast<void>(manager.SharedFree(record));
    return true;
}
