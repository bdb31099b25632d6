/*
 * Turns each change the store health service reports into a plain notice, worded by the service
 * itself and shown without an action.
 */
#include "Features/Zodiz/Notices/StoreHealthNotices.h"

#include "Core/SystemServices/StoreHealthService.h"
#include "Features/Zodiz/Notices/ZodizNoticeCenterProtocol.h"

namespace StoreHealthNotices {

platform::Subscription follow(StoreHealthService& health, ZodizNoticeCenterProtocol& notices) {
    return health.tell(
        [&health, &notices](const StoreHealthChange& change) { notices.show(health.text(change)); });
}

} // namespace StoreHealthNotices
