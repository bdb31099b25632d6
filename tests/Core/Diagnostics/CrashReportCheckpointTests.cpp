// How the crash checkpoint is read, started and moved in the user defaults.
#include "Core/Diagnostics/CrashReportCheckpoint.h"

#include "Platform/Linux/FileUserDefaults.h"

#include <gtest/gtest.h>

#include <optional>

using platform::DefaultsDate;
using platform::DefaultsValue;

namespace {

// Each row starts from one stored value, performs one operation and checks what is stored
// afterwards. Reading also writes: with no usable date it stores the given now and returns it.
TEST(CrashReportCheckpointTest, ReadingAndMovingTheCheckpoint) {
    enum class Operation { read, move };
    struct Case {
        const char* name;
        std::optional<DefaultsValue> stored;
        Operation operation;
        // `now` when read, `through` when moved.
        double date;
        std::optional<double> returned;
        double storedAfter;
    };
    // Moving keeps the later date: from 500, a move to 700 stores 700, while a move to 300 leaves
    // 500. A stored text imposes no lower bound, so even -5000, before 2001, replaces it.
    const Case cases[] = {
        {"first read starts it now", std::nullopt, Operation::read, 900, 900, 900},
        {"a stored date is kept", DefaultsDate{500}, Operation::read, 900, 500, 500},
        {"a text counts as absent", DefaultsValue("2026-12-01"), Operation::read, 900, 900, 900},
        {"a number is no date", DefaultsValue(700.0), Operation::read, 900, 900, 900},
        {"moving with nothing stored", std::nullopt, Operation::move, 300, std::nullopt, 300},
        {"moves forward", DefaultsDate{500}, Operation::move, 700, std::nullopt, 700},
        {"never moves back", DefaultsDate{500}, Operation::move, 300, std::nullopt, 500},
        {"a text counts as the distant past", DefaultsValue("soon"), Operation::move, -5000, std::nullopt,
         -5000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case; the rows with nothing stored rely on starting without a value.
        platform::FileUserDefaultsProvider provider(std::nullopt, "com.tavrin.zodiz.tests");
        auto defaults = provider.standard();
        if (c.stored) {
            defaults->set(CrashReportCheckpoint::kKey, *c.stored);
        }
        if (c.operation == Operation::read) {
            // Dereferencing is fine here because the read rows all give a returned value; the move
            // rows have none.
            EXPECT_EQ(CrashReportCheckpoint::checkedUntil(*defaults, c.date), *c.returned);
        } else {
            CrashReportCheckpoint::markChecked(c.date, *defaults);
        }
        const auto after = defaults->object(CrashReportCheckpoint::kKey);
        // Also proves that a stored text or number was replaced by a real date, and guards the
        // dereference below.
        ASSERT_TRUE(after && after->asDate());
        EXPECT_EQ(after->asDate()->secondsSince2001, c.storedAfter);
    }
}

} // namespace
