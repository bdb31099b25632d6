#include "Features/Settings/LightEffectsOptions.h"

#include "Shared/Models/TavrinSettings.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

using Row = LightEffectsOptions::Row;

TEST(LightEffectsOptionsTest, DependentRowsFollowTheirSwitchesOnly) {
    struct Case {
        bool neon;
        bool particles;
        std::vector<Row> rows;
    };
    const Case cases[] = {
        {false,
         false,
         {Row::tint, Row::divider, Row::neon, Row::divider, Row::particles, Row::divider, Row::dim}},
        {true,
         false,
         {Row::tint, Row::divider, Row::neon, Row::intensity, Row::divider, Row::particles, Row::divider,
          Row::dim}},
        {false,
         true,
         {Row::tint, Row::divider, Row::neon, Row::divider, Row::particles, Row::style, Row::divider,
          Row::dim}},
        {true,
         true,
         {Row::tint, Row::divider, Row::neon, Row::intensity, Row::divider, Row::particles, Row::style,
          Row::divider, Row::dim}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "neon " << c.neon << " particles " << c.particles);
        TavrinSettings settings;
        settings.neonBorderEnabled = c.neon;
        settings.artworkParticlesEnabled = c.particles;
        // The other switches change nothing of the list.
        settings.artworkTintEnabled = !c.neon;
        settings.dimDuringFocus = c.particles;
        EXPECT_EQ(LightEffectsOptions::rows(settings), c.rows);
    }
}

TEST(LightEffectsOptionsTest, TheSliderReachesBothEndsExactlyAndNothingBeyond) {
    namespace O = LightEffectsOptions;
    struct Case {
        double stored;
        int position;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {{0.45, 45}, {0.1, 10}, {1.0, 100}, {0.454, 45},
                          {0.05, 10}, {3, 100},  {-1, 10},   {nan, 10}};
    for (const Case& c : cases) {
        EXPECT_EQ(O::sliderPosition(c.stored), c.position) << c.stored;
    }
    EXPECT_EQ(O::intensity(10), 0.1);
    EXPECT_EQ(O::intensity(45), 0.45);
    EXPECT_EQ(O::intensity(100), 1.0);
    EXPECT_EQ(O::intensity(0), 0.1);
    EXPECT_EQ(O::intensity(500), 1.0);
    for (int position = 10; position <= 100; ++position) {
        ASSERT_EQ(O::sliderPosition(O::intensity(position)), position);
    }
    EXPECT_EQ(O::intensityText(0.45, platform::Locale("en_US")), "45%");
    EXPECT_EQ(O::intensityText(0.1, platform::Locale("en_US")), "10%");
    EXPECT_EQ(O::intensityText(1.0, platform::Locale("es_ES")), "100\u00A0%");
}

TEST(LightEffectsOptionsTest, AStyleNamingNoCaseSelectsParticles) {
    using Style = ZodizLightEffect::Style;
    struct Case {
        const char* stored;
        Style selected;
    };
    const Case cases[] = {{"particles", Style::particles}, {"waves", Style::waves},
                          {"aurora", Style::aurora},       {"pulse", Style::pulse},
                          {"Aurora", Style::particles},    {"", Style::particles},
                          {"aurora ", Style::particles}};
    for (const Case& c : cases) {
        TavrinSettings settings;
        settings.lightEffectStyle = c.stored;
        EXPECT_EQ(LightEffectsOptions::selectedStyle(settings), c.selected) << c.stored;
    }
}

} // namespace
