/*
 * Builds a map's title line from the place shown, the area measure and the colouring; the hotspot
 * variant takes the ordinary title and swaps its colour part.
 */
#include "treemap/map_title.h"

#include "model/display_name.h"
#include "model/tree_sort.h"
#include "treemap/map_layout.h"

std::string MapScoreTitle(ProjectTree* tree, TreePlace top, Measure measure) {
    const std::string title = MapTitle(tree, top, measure);
    // Searches from the end because a folder's name may itself contain ", colour: "; the last
    // match is the one MapTitle appended.
    return title.substr(0, title.rfind(", colour: ")) + ", colour: hotspot score (Commits x LLOC)";
}

std::string MapTitle(ProjectTree* tree, TreePlace top, Measure measure, bool complexity, bool cognitive) {
    const TreePlace shown = top.node != nullptr ? top : TreeBase(tree);
    std::string scratch;
    const char* path = PlacePath(shown, &scratch);
    // Depends on the path, not on top: a null top was already replaced by TreeBase.
    std::string title = path != nullptr ? DisplayName(path) : std::string("(the whole project)");
    const char* colour = !complexity ? ", colour: comment ratio"
                         : cognitive ? ", colour: cognitive complexity (CogC Max)"
                                     : ", colour: complexity (CCN Max)";
    return title + "    Area: " + MeasureName(measure) + colour;
}
