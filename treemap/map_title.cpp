#include "treemap/map_title.h"

#include "model/display_name.h"
#include "model/tree_sort.h"
#include "treemap/map_layout.h"

std::string MapTitle(ProjectTree* tree, TreePlace top, Measure measure, bool complexity) {
    const TreePlace shown = top.node != nullptr ? top : TreeBase(tree);
    std::string scratch;
    const char* path = PlacePath(shown, &scratch);
    std::string title = path != nullptr ? DisplayName(path) : std::string("(the whole project)");
    return title + "    Area: " + MeasureName(measure) + (complexity ? ", colour: complexity (CCN Max)" : ", colour: comment ratio");
}
