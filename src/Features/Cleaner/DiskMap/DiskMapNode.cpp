/*
 * Passes a node's stored name through UnicodeText::wellFormed for showing.
 */
#include "Features/Cleaner/DiskMap/DiskMapNode.h"

#include "Shared/Utilities/UnicodeText.h"

std::string DiskMapNode::displayName() const {
    return UnicodeText::wellFormed(name);
}
