#include "Features/Zodiz/Notices/Views/ZodizNoticeView.h"
