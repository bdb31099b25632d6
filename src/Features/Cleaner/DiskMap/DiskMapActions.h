#pragma once

#include "Features/Cleaner/DiskMap/DiskMapNode.h"

#include <cstdint>
#include <string>

class CleanupExclusions;
struct CleanupPlaces;
struct CleanupRule;
class CleanupSafetyPolicy;

// Which of the cleaner's safe rules covers a place of the map, so that the
// map can mark space the clean tab's scan will find. Read straight from the
// cleaner's catalog (every rule, the developer ones included, whatever the
// developer setting) and, when given, its safety policy and the folders the
// user excluded: a path the policy refuses, or whose item would be or hold an
// excluded folder, is covered by no rule, since the cleaner never offers it.
//
// Paths are compared exactly as the file system spells them: on a file
// system that tells letter case apart, "Cache" is not "cache", and marking
// it would send the user to a clean that finds nothing.
namespace DiskMapActions {

// The rule that makes the entry at `path` safe to clean: a safe rule whose
// folder is or holds it, or a safe rule over a folder's children whose
// child (not hidden, not passed over by a prefix or as a cache to review)
// is or holds it. Null when none; the rule lives in the catalog.
const CleanupRule* safeRule(const std::string& path, const CleanupPlaces& places,
                            const CleanupSafetyPolicy* policy, const CleanupExclusions* exclusions = nullptr);

// The bytes of `node` that safe rules cover: all of a covered node's
// bytes once they reach its rule's minimum (its children unlooked at),
// else what its kept children hold. Bytes cut into "others" never count.
std::int64_t reviewableBytes(const DiskMapNode& node, const CleanupPlaces& places,
                             const CleanupSafetyPolicy* policy,
                             const CleanupExclusions* exclusions = nullptr);

} // namespace DiskMapActions
