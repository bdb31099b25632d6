#include "Features/Zodiz/Notices/Views/ZodizNoticeCapsule.h"
