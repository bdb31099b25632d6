/*
 * Exercises the keep-awake switch and the screen lock request against fakes for power assertions,
 * permissions and the screen lock. Clock and loop advance together, so a time limit of hours runs
 * out within a test at an exact second. The tests compare three things that have to agree: the
 * published state and end time, the assertions held, and the timers pending on the loop. Refused
 * assertions, refused releases and unusable durations are covered as well as the normal course.
 */
#include "Core/SystemServices/CaffeineHardwareService.h"

#include "Platform/Testing/FakePermissions.h"
#include "Platform/Testing/FakePowerAssertions.h"
#include "Platform/Testing/LogCapture.h"
#include "Platform/Testing/ManualRunLoop.h"

#include <gtest/gtest.h>
#include <limits>

using platform::LogLevel;

namespace {

constexpr double kHour = 3600;

class CaffeineHardwareServiceTest : public ::testing::Test {
protected:
    // Time moves on both the clock and the loop.
    void advance(double seconds) { loop_.advance(seconds); }

    platform::testing::FakeClock clock_;
    // The loop is handed the clock's address, so advancing the loop moves the time the service
    // reads too. The clock has to be declared before it.
    platform::testing::ManualRunLoop loop_{&clock_};
    platform::testing::FakePowerAssertions assertions_;
    platform::testing::FakeScreenLock screenLock_;
    platform::testing::FakePermissions permissions_{true};
    platform::testing::LogCapture logs_;
    // Declared last so that it is destroyed first, while the fakes, the loop and the clock it was
    // given still exist.
    CaffeineHardwareService service_{assertions_, screenLock_, permissions_, loop_, clock_};
};

TEST_F(CaffeineHardwareServiceTest, ATimedKeepAwakeEndsByItself) {
    const double start = clock_.now();
    service_.activateKeepAwake(kHour);

    EXPECT_TRUE(service_.isKeepAwakeActive().get());
    EXPECT_EQ(service_.activeUntil().get(), start + kHour);
    EXPECT_EQ(assertions_.lastName(), "Tavrin Modo Despierto");
    EXPECT_EQ(assertions_.held().size(), 1u);
    EXPECT_EQ(logs_.count("Modo cafeína activado", "Power"), 1u);

    // The limit ends exactly on its second: still on after 3599 s, off at 3600 s.
    advance(kHour - 1);
    EXPECT_TRUE(service_.isKeepAwakeActive().get());
    advance(1);
    EXPECT_FALSE(service_.isKeepAwakeActive().get());
    EXPECT_FALSE(service_.activeUntil().get());
    EXPECT_TRUE(assertions_.held().empty());
    EXPECT_EQ(logs_.count("Modo cafeína desactivado", "Power"), 1u);
}

TEST_F(CaffeineHardwareServiceTest, ANewLimitReplacesTheOldOneWithTheSameAssertion) {
    service_.activateKeepAwake(kHour);
    advance(600);
    service_.activateKeepAwake(2 * kHour);

    // Only the timer is replaced. The assertion from the first call is kept, so there is no moment
    // without one between the two limits.
    EXPECT_EQ(assertions_.createCount(), 1);
    EXPECT_EQ(service_.activeUntil().get(), clock_.now() + 2 * kHour);
    // The new limit counts from the second call, 600 s in, and ends 7800 s after the start. This
    // advance passes the 3600 s mark where the first limit would have ended it.
    advance(2 * kHour - 1);
    EXPECT_TRUE(service_.isKeepAwakeActive().get()) << "the first limit never fires";
    advance(1);
    EXPECT_FALSE(service_.isKeepAwakeActive().get());

    // Timed, then untimed: stays on with no end.
    service_.activateKeepAwake(kHour);
    // An explicit nullopt removes a running limit, while a call without an argument keeps it, as
    // the next test shows.
    service_.activateKeepAwake(std::nullopt);
    EXPECT_FALSE(service_.activeUntil().get());
    advance(10 * kHour);
    EXPECT_TRUE(service_.isKeepAwakeActive().get());
}

TEST_F(CaffeineHardwareServiceTest, AnOldLimitNeverEndsALaterKeepAwake) {
    service_.activateKeepAwake(kHour);
    service_.deactivateKeepAwake();
    service_.activateKeepAwake();
    // 7200 s covers the moment, 3600 s in, at which the limit of the cancelled keep-awake would
    // have run out. A timer left behind would switch off the later, untimed one.
    advance(2 * kHour);
    EXPECT_TRUE(service_.isKeepAwakeActive().get());

    // Switching on again while timed keeps the limit.
    service_.deactivateKeepAwake();
    service_.activateKeepAwake(kHour);
    const auto until = service_.activeUntil().get();
    // Without an argument the call leaves the running limit alone, so the end time stays equal and
    // the keep-awake still ends at 3600 s.
    service_.activateKeepAwake();
    EXPECT_EQ(service_.activeUntil().get(), until);
    advance(kHour);
    EXPECT_FALSE(service_.isKeepAwakeActive().get());
}

TEST_F(CaffeineHardwareServiceTest, DurationsThatAreNoLimitOrTooLong) {
    // expectedSeconds is compared only when timed is true; in the other rows no end time and no
    // timer may exist.
    struct Row {
        const char* what;
        double duration;
        bool timed;
        double expectedSeconds;
    };
    // Zero, negative and infinite durations all mean on without an end. Finite ones that are too
    // long are cut to kMaximumDuration: 1.9e10 s would be 1.9e19 ns, more than even an unsigned
    // 64-bit count can hold (about 1.8e19).
    for (const Row& row : {
             Row{"zero", 0, false, 0},
             Row{"negative", -5, false, 0},
             Row{"minus infinity", -std::numeric_limits<double>::infinity(), false, 0},
             Row{"infinity", std::numeric_limits<double>::infinity(), false, 0},
             Row{"beyond any timer", 1e300, true, CaffeineHardwareService::kMaximumDuration},
             Row{"just beyond the nanosecond range", 1.9e10, true, CaffeineHardwareService::kMaximumDuration},
         }) {
        service_.activateKeepAwake(row.duration);
        EXPECT_TRUE(service_.isKeepAwakeActive().get()) << row.what;
        if (row.timed) {
            EXPECT_EQ(service_.activeUntil().get(), clock_.now() + row.expectedSeconds) << row.what;
            EXPECT_EQ(loop_.pendingTimerCount(), 1u) << row.what;
        } else {
            EXPECT_FALSE(service_.activeUntil().get()) << row.what;
            EXPECT_EQ(loop_.pendingTimerCount(), 0u) << row.what;
        }
        // Puts the service back to off, so that a timer or end time from one row can't pass for
        // the result of the next.
        service_.deactivateKeepAwake();
    }
}

TEST_F(CaffeineHardwareServiceTest, ANotANumberDurationChangesNothing) {
    service_.activateKeepAwake(kHour);
    const auto until = service_.activeUntil().get();
    // Unlike infinity, which means no limit, a NaN is rejected as a whole: a running limit stays,
    // and a keep-awake that is off stays off.
    service_.activateKeepAwake(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(service_.activeUntil().get(), until);
    service_.deactivateKeepAwake();

    service_.activateKeepAwake(std::numeric_limits<double>::quiet_NaN());
    EXPECT_FALSE(service_.isKeepAwakeActive().get());
    // The single creation belongs to the first, valid call. The NaN call made while off must not
    // get as far as asking for an assertion.
    EXPECT_EQ(assertions_.createCount(), 1);
    EXPECT_EQ(logs_.count("Duración no válida para el modo cafeína"), 2u);
}

TEST_F(CaffeineHardwareServiceTest, ARefusedAssertionLeavesItOffAndSetsNoLimit) {
    assertions_.setCreateError(platform::PowerAssertions::kErrorNoBus);
    // The limit may only take effect once the assertion is held; otherwise an end time and a timer
    // would exist for a keep-awake that never began.
    service_.activateKeepAwake(kHour);

    EXPECT_FALSE(service_.isKeepAwakeActive().get());
    EXPECT_FALSE(service_.activeUntil().get());
    EXPECT_EQ(loop_.pendingTimerCount(), 0u);
    EXPECT_EQ(logs_.count("Error al activar la aserción de energía: 1", "Power"), 1u);
}

TEST_F(CaffeineHardwareServiceTest, ARefusedReleaseStaysOnAndIsRetried) {
    service_.toggleKeepAwake();
    assertions_.setReleaseSucceeds(false);
    // The assertion is still held after a refused release, so the state must stay on. That is also
    // what makes the next toggle try the release again instead of asking for a second assertion.
    service_.toggleKeepAwake();
    EXPECT_TRUE(service_.isKeepAwakeActive().get());
    EXPECT_EQ(logs_.count("Modo cafeína desactivado"), 0u);

    assertions_.setReleaseSucceeds(true);
    service_.toggleKeepAwake();
    EXPECT_FALSE(service_.isKeepAwakeActive().get());
    EXPECT_TRUE(assertions_.held().empty());

    // Off already: only the limit is cleared, silently.
    logs_.clear();
    service_.deactivateKeepAwake();
    // The two releases are the refused one and its retry. Switching off while already off asks for
    // none.
    EXPECT_EQ(assertions_.releaseCount(), 2);
    EXPECT_TRUE(logs_.entries().empty());
}

TEST_F(CaffeineHardwareServiceTest, QuitAndTheEndOfTheServiceHandTheAssertionBack) {
    service_.activateKeepAwake(kHour);
    service_.applicationWillTerminate();
    // Checked before the second service is built, so that the one assertion found later can only
    // be its own.
    EXPECT_TRUE(assertions_.held().empty());
    EXPECT_EQ(loop_.pendingTimerCount(), 0u);

    {
        // Lives in its own block so that its destructor runs before the last two checks: it must
        // release the assertion and cancel the timer without an earlier switch-off.
        CaffeineHardwareService other(assertions_, screenLock_, permissions_, loop_, clock_);
        other.activateKeepAwake(kHour);
        EXPECT_EQ(assertions_.held().size(), 1u);
    }
    EXPECT_TRUE(assertions_.held().empty());
    EXPECT_EQ(loop_.pendingTimerCount(), 0u);
}

TEST_F(CaffeineHardwareServiceTest, LockingNeedsTrustAndADesktopToAsk) {
    permissions_.setAccessibilityTrusted(false);
    // The permission is checked first, so without it the screen lock is never asked and the
    // request count stays 0.
    EXPECT_FALSE(service_.lockScreen());
    EXPECT_EQ(screenLock_.requestCount(), 0);
    EXPECT_EQ(logs_.count("Bloqueo no disponible: falta el permiso de Accesibilidad"), 1u);

    permissions_.setAccessibilityTrusted(true);
    EXPECT_TRUE(service_.lockScreen());
    EXPECT_EQ(screenLock_.requestCount(), 1);
    EXPECT_EQ(logs_.count("Bloqueo de pantalla solicitado (⌃⌘Q)"), 1u);

    screenLock_.setAvailable(false);
    EXPECT_FALSE(service_.lockScreen());
    // Over all three calls exactly one entry at error level is expected.
    EXPECT_EQ(logs_.countAtLevel(LogLevel::Error), 1u);
}

} // namespace
