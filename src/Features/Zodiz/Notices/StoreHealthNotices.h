#pragma once

#include "Platform/Published.h"

class StoreHealthService;
class ZodizNoticeCenterProtocol;

// The notch's word on the stored files: a notice when a folder stops taking
// saves (which folder and why) and one when it takes them again. A folder
// that fails already when the link is made is told at once.
namespace StoreHealthNotices {

// Until the subscription ends. Both must outlive it; main thread only.
[[nodiscard]] platform::Subscription follow(StoreHealthService& health, ZodizNoticeCenterProtocol& notices);

} // namespace StoreHealthNotices
