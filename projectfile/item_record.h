// The ITEM record: one entry of the project's flat list, staged between the
// project tree and the project file.
#ifndef QUORVEL_PROJECTFILE_ITEM_RECORD_H
#define QUORVEL_PROJECTFILE_ITEM_RECORD_H

#include <cstdint>
#include <string>

#include "model/project_tree.h"
#include "projectfile/record_schema.h"

// Presence bits of the ITEM fields.
enum : uint8_t {
    ITEM_NAME = 0x01,
    ITEM_SIZE = 0x02,
    ITEM_LOC = 0x04,
    ITEM_LLOC = 0x08,
    ITEM_COMML = 0x10,
    ITEM_TYPE = 0x20,
    ITEM_COMPLETE = ITEM_NAME | ITEM_TYPE,  // a read record needs both
};

// Where an ITEM's values live while it is written or read.
// Invariant: stats.path is fetchedPath's text while borrowedPath is set
// (after FetchItem), else it is null or a string the staging owns.
struct ItemStaging {
    ProjectTree* tree;   // the bound project, not owned
    uint8_t presence;    // which fields took a value
    uint8_t kind;        // 0 directory, 1 file
    FileStats stats;     // NAME, SIZE, LOC, LLOC and COMML; ratio belongs to no field
    bool borrowedPath;   // stats.path is fetchedPath's text
    std::string fetchedPath;  // the fetched entry's path, built from the tree's names
};

// The process-wide staging area.
extern ItemStaging g_item;

// The ITEM record type.
extern const RecordDesc kItemRecord;

// Binds `tree`, sets the kind to directory and registers the ITEM type. 0.
int BindProject(ProjectTree* tree);

// Entries in the bound tree's flat list; 0 when none is bound.
uint32_t CountItems();

// Copies entry i of the bound tree (directory totals brought up to date)
// into the staging area. 0.
int FetchItem(uint32_t item);

// Empties the staging area, releasing a path it owns.
void ClearItemStaging();

#endif
