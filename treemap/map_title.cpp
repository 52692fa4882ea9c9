#include "treemap/map_title.h"

#include "model/display_name.h"
#include "model/tree_sort.h"
#include "treemap/map_layout.h"

std::string MapTitle(ProjectTree* tree, TreePlace top, uint8_t key, bool complexity) {
    const TreePlace shown = top.node != nullptr ? top : MapBase(tree);
    std::string scratch;
    const char* path = PlacePath(shown, &scratch);
    std::string title = path != nullptr ? DisplayName(path) : std::string("(the whole project)");
    const char* measure = key == KEY_SIZE ? "Size" : key == KEY_LLOC ? "LLOC" : key == KEY_COMML ? "CommL" : "LOC";
    return title + "    Area: " + measure + (complexity ? ", colour: complexity (CCN Max)" : ", colour: comment ratio");
}
