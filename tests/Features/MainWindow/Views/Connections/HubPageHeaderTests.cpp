/*
 * Lays out a page header with a subtitle too long for one line and checks that the subtitle gives
 * way, not the count. The count and summary are then changed in place, and the accessible name
 * must follow both.
 */
#include "Features/MainWindow/Views/Connections/HubPageHeader.h"

#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Support/QtTestApp.h"

#include <QApplication>

#include <gtest/gtest.h>

using namespace tavrin::testing;

TEST(HubPageHeader, ALongSubtitleWrapsWhileTheCountKeepsItsWidth) {
    qtTestApp();
    QWidget host;
    ViewEnvironment::setTheme(&host, TavrinTheme::dark());
    // Six copies of a 40-character sentence give 240 characters, too many for one line at a width
    // of 600.
    const QString subtitle = QStringLiteral("Small automations between your modules. ").repeated(6);
    auto* header =
        new HubPageHeader(QStringLiteral("<b>Title</b>"), subtitle, 12, QStringLiteral("of 20"), &host);
    header->setGeometry(0, 0, 600, 200);
    host.resize(600, 200);
    host.show();
    QApplication::processEvents();

    EXPECT_EQ(header->titleBlock()->text(), QStringLiteral("<b>Title</b>")) << "shown as written";
    EXPECT_GT(header->subtitleBlock()->lines(header->subtitleBlock()->width()).size(), 1);
    // A width below the size hint would cut the count off.
    EXPECT_GE(header->trailing()->width(), header->trailing()->sizeHint().width());
    // The count and summary sit on the bottom line of the row.
    EXPECT_GE(header->trailing()->geometry().bottom(), header->subtitleBlock()->geometry().bottom() - 2);
    EXPECT_GE(header->trailing()->x(), header->subtitleBlock()->geometry().right() + 16 + 12);
    EXPECT_EQ(header->countText(), QStringLiteral("12"));
    EXPECT_EQ(header->trailing()->accessibleName(), QStringLiteral("12 of 20"));

    // The accessible name is joined from both values, so a setter that updated only its own label
    // would leave it stale.
    header->setCount(3);
    header->setSummary(QStringLiteral("of 6"));
    EXPECT_EQ(header->trailing()->accessibleName(), QStringLiteral("3 of 6"));
}
