#pragma once

#include "PrivateServer.h"
#include "Support/FoundationFixtures.h"
#include "Support/QtTestApp.h"

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QString>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace tavrin::testing {

// A test on a message bus of its own, with a thread where the stand-ins for
// desktop services answer, so a backend's blocking call gets its reply.
class PrivateBusTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!PrivateServer::isInstalled("dbus-daemon")) {
            GTEST_SKIP() << "dbus-daemon is not installed (scripts/setup-deps installs it)";
        }
        qtTestApp();
        bus_ = PrivateServer::startSessionBus(dir_.path());
        ASSERT_NE(bus_, nullptr) << "the private bus did not start";
        address_ = QString::fromStdString(bus_->line());
        serviceThread_.start();
    }

    void TearDown() override {
        // The stand-ins stop answering before their connections go: a reply
        // still being sent from the service thread must not meet a
        // connection torn down under it.
        serviceThread_.quit();
        serviceThread_.wait();
        for (const auto& name : connections_) {
            QDBusConnection::disconnectFromBus(name);
        }
    }

    // A connection of its own for each role, named apart from every other test's.
    QDBusConnection connect(const QString& role) {
        const QString name = role + QString::number(connections_.size()) + QStringLiteral("-") +
                             QString::number(reinterpret_cast<quintptr>(this));
        connections_.push_back(name);
        return QDBusConnection::connectToBus(address_, name);
    }

    // Puts `object` on the bus as `service` at `path` and below it, answering
    // on the service thread. Registering gives the object a helper child:
    // made from this thread for an object already on the service thread, the
    // child would get no parent and outlive it; registered first, it moves along.
    void offerOnServiceThread(QDBusVirtualObject& object, const QString& service, const QString& path) {
        auto connection = connect(QStringLiteral("service"));
        EXPECT_TRUE(connection.registerVirtualObject(path, &object, QDBusConnection::SubPath));
        object.moveToThread(&serviceThread_);
        EXPECT_TRUE(connection.registerService(service));
    }

    QThread& serviceThread() { return serviceThread_; }
    // The name of the connection made last, e.g. the one a service was offered on.
    const QString& lastConnection() const { return connections_.back(); }

private:
    TempDir dir_;
    std::unique_ptr<PrivateServer> bus_;
    QString address_;
    QThread serviceThread_;
    std::vector<QString> connections_;
};

} // namespace tavrin::testing
