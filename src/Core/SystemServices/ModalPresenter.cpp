#include "Core/SystemServices/ModalPresenter.h"

#include <memory>
#include <utility>

namespace ModalPresenter {

void outsideMainQueue(platform::RunLoop& main, std::function<void()> work) {
    // The main loop's posted work also runs inside nested modal loops, so
    // this reaches the user even while another alert waits for an answer.
    main.post(std::move(work));
}

void run(platform::RunLoop& main, platform::Alerts& alerts, platform::AlertContent alert,
         std::function<void(platform::ModalResponse)> completion) {
    auto box = std::make_shared<platform::AlertContent>(std::move(alert));
    outsideMainQueue(main, [&alerts, box, completion = std::move(completion)]() mutable {
        const auto response = alerts.runModal(*box);
        // Moved out first, so a completion can never be resumed twice.
        auto resume = std::exchange(completion, nullptr);
        if (resume) {
            resume(response);
        }
    });
}

} // namespace ModalPresenter
