/*
 * Describes an ITEM to the shared record code as a table of fields that point straight into
 * g_item, so values read or written by field pass through that one staging area. BindProject must
 * come before FetchItem, which uses the bound tree without a null check.
 */
#include "projectfile/item_record.h"

#include <cstdlib>

#include "projectfile/project_reader.h"

ItemStaging g_item;

namespace {

const EnumEntry kTypeNames[] = {{"DIR", NODE_DIR}, {"FILE", NODE_FILE}, {nullptr, 0}};

// Each type code comes from the member's own type.
const FieldDesc kItemFields[] = {
    TextField("NAME", ITEM_NAME, &g_item.stats.path),
    NumberField("SIZE", ITEM_SIZE, &g_item.stats.size),
    NumberField("LOC", ITEM_LOC, &g_item.stats.loc),
    NumberField("LLOC", ITEM_LLOC, &g_item.stats.lloc),
    NumberField("COMML", ITEM_COMML, &g_item.stats.comml),
    NumberField("TYPE", ITEM_TYPE, &g_item.kind, kTypeNames),
    {nullptr, 0, 0, 0, 0, nullptr, nullptr},
};

const FieldTable kItemTable = {&g_item.presence, kItemFields};

}  // namespace

const RecordDesc kItemRecord = {"ITEM", FetchItem, CommitItem, CountItems, &kItemTable};

int BindProject(ProjectTree* tree) {
    g_item.tree = tree;
    g_item.kind = NODE_DIR;
    RegisterRecord(&kItemRecord);
    return 0;
}

uint32_t CountItems() { return g_item.tree == nullptr ? 0 : TreeCount(g_item.tree); }

int FetchItem(uint32_t item) {
    const FileStats* stats = TreeStatsAt(g_item.tree, item);
    if (stats == nullptr) return 0;
    // An owned path is freed before the copy below overwrites its pointer; a borrowed one is
    // fetchedPath's text and must not reach free.
    if (!g_item.borrowedPath) free(g_item.stats.path);
    g_item.stats = *stats;
    g_item.stats.path = const_cast<char*>(TreePathAt(g_item.tree, item, &g_item.fetchedPath));
    g_item.borrowedPath = true;
    g_item.kind = TreeTypeAt(g_item.tree, item) == NODE_FILE ? 1 : 0;
    return 0;
}

void ClearItemStaging() {
    // The flag is tested here, before it is reset below.
    if (!g_item.borrowedPath) free(g_item.stats.path);
    g_item.stats = FileStats{0, 0, 0, 0, nullptr, 0.0f};
    g_item.borrowedPath = false;
    g_item.presence = 0;
    g_item.kind = 0;
}
