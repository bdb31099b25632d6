#include "Features/Cleaner/Engine/TimedProcess.h"

namespace TimedProcess {

std::optional<Result> run(platform::ToolLauncher& launcher, const std::string& executable,
                          const std::vector<std::string>& arguments, double timeoutSeconds,
                          bool captureOutput) {
    const std::unique_ptr<platform::LaunchedTool> tool =
        launcher.launch(executable, arguments, captureOutput);
    if (!tool) {
        return std::nullopt;
    }
    if (const std::optional<int> status = tool->waitForExit(timeoutSeconds)) {
        Result result{*status, {}};
        if (captureOutput) {
            // Output that has not ended by now is held by something the tool
            // left running; half of it would read as a whole answer.
            result.output = tool->takeOutput(kGracePeriodSeconds).value_or(std::vector<std::uint8_t>{});
        }
        return result;
    }
    tool->terminate();
    if (!tool->waitForExit(kGracePeriodSeconds)) {
        tool->kill();
        static_cast<void>(tool->waitForExit(kGracePeriodSeconds));
    }
    return std::nullopt;
}

} // namespace TimedProcess
