// The name order of a comparison's names: the base first, then by relative
// path with A-Z folded (CompareNoCase), then byte for byte. Found from the
// segments, as a project's name order is (model/segment_order.h), rather than
// by comparing whole paths: each segment is compared with its siblings'
// alone, so deep names cost no more than shallow ones.
#ifndef QUORVEL_COMPARE_COMPARE_NAME_ORDER_H
#define QUORVEL_COMPARE_COMPARE_NAME_ORDER_H

#include <cstdint>
#include <vector>

#include "compare/project_compare.h"

// Each name's place in that order: places[id] for names[id], the base's 0.
std::vector<uint32_t> CompareNamePlaces(const CompareNames& names);

#endif
