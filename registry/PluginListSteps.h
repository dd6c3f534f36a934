#pragma once

// The list's steps, for the list's own code and its tests.

#include "ControllerBlockManager.h"

// A node whose next is null (a zero-filled root) is set up first: both links to itself.
void EnsureLinked(PluginListNode* node);
PluginListNode* Begin(PluginList* list);
PluginListNode* End(PluginList* list);
// Appends a node for the record at the tail; null, linking nothing, without memory
// or when the tail leads back to no head (the list is then marked broken).
PluginListNode* PushBack(ControllerBlockManager& manager, PluginList* list, PluginInfo* record);
