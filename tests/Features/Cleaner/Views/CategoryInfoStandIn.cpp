#include "Features/Cleaner/ViewModels/CleanerCategoryInfo.h"

// The explanations' own texts are not in this tree yet: the views only
// need some text per category, with the large-file figure in it.
std::string localizedInfo(CleanerCategory category, int minimumLargeFileMB) {
    return "cleaner.categoryInfo." + std::string(CleanerCategories::rawValue(category)) + " " +
           std::to_string(minimumLargeFileMB);
}
