// A later start of the program reduced to its single-instance claim, in a
// process of its own: claims the socket given (or the default place) and
// answers through its exit code what came of it.
#include "App/SingleInstance.h"
#include "Platform/Logger.h"

#include <QCoreApplication>
#include <memory>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    platform::LogHub::shared().addSink(std::make_shared<platform::StderrLogSink>());
    SingleInstance instance(argc > 1 ? QString::fromLocal8Bit(argv[1]) : SingleInstance::defaultSocketPath());
    switch (instance.claim()) {
    case SingleInstance::Claim::handedOver:
        return 0;
    case SingleInstance::Claim::primary:
        return 10;
    case SingleInstance::Claim::unavailable:
        return 11;
    case SingleInstance::Claim::unreachable:
        return 12;
    case SingleInstance::Claim::interrupted:
        return 14;
    }
    return 13;
}
