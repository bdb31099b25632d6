#include "Features/Zodiz/Notices/Views/ZodizNoticeButton.h"
