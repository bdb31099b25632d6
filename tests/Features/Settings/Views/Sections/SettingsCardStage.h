#pragma once

#include "Features/ZodizOverlay/AppTextsFixture.h"
#include "Platform/Testing/FakeSystemAppearance.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/TavrinThemeResolver.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/ViewTiming.h"
#include "Support/QtTestApp.h"
#include "Support/ViewRendering.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

namespace tavrin::testing {

// A settings card as the hub's settings pane holds it: at the top of an
// 800-point wide window, or of the pane's column in the narrowest hub window,
// that carries the window context and follows the theme the real resolver
// makes of the settings record, shown offscreen, animating on virtual time,
// with the application's own string tables in the language the test picks.
class SettingsCardStage : public ::testing::Test {
protected:
    static constexpr int kWindowWidth = 800;
    // The settings column of an 800-point hub window: less the sidebar and
    // the pane's padding.
    static constexpr int kNarrowestColumn = 800 - 224 - 2 * 28;

    SettingsCardStage() {
        host.setAttribute(Qt::WA_TranslucentBackground);
        ViewEnvironment::setIsWindow(&host, true);
        appearance.setPrefersDark(true);
        auto* layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addStretch(1);
    }

    void useLanguage(const std::string& language) {
        texts->localization->setLanguage(language, false);
        QCoreApplication::processEvents();
    }

    // `card` becomes the window's content, laid out at the window's width.
    template <class Card> Card* place(Card* card, int width = kWindowWidth) {
        static_cast<QVBoxLayout*>(host.layout())->insertWidget(0, card);
        host.resize(width, 1200);
        host.show();
        settle();
        return card;
    }

    // Lets every animation run out.
    void settle() {
        for (int i = 0; i < 20; ++i) {
            loop.advance(0.1);
            QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
    }

    // A click where `widget` lies in the window, found there as the pointer finds it.
    void clickAt(QWidget* widget, std::optional<QPoint> at = std::nullopt) {
        const QPoint local = at.value_or(widget->rect().center());
        QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {}, widget->mapTo(&host, local));
        QCoreApplication::processEvents();
    }

    // The theme the window shows now.
    const TavrinTheme& theme() const { return resolver.theme(); }

    // The card over the window's colour, as the hub shows it.
    QImage renderOnWindow(QWidget& card) {
        const TavrinTheme& theme = resolver.theme();
        const QImage shown = renderWidget(card);
        QImage image(shown.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(toQColor(theme.window().composited({0, 0, 0, 1})));
        QPainter painter(&image);
        painter.drawImage(0, 0, shown);
        return image;
    }

    // Every text the card shows lies inside the window and has the room
    // its lines need; a one-line text is not cut short. Nothing is given
    // less than its least width, nor, when its height follows its width,
    // less height than its lines need there.
    void expectTextsFit(QWidget& card) {
        const QRect window(0, 0, host.width(), host.height());
        EXPECT_LE(card.width(), host.width());
        for (QWidget* child : card.findChildren<QWidget*>()) {
            if (!child->isVisibleTo(&host) || child->size().isEmpty()) {
                continue;
            }
            const QRect inWindow(child->mapTo(&host, QPoint(0, 0)), child->size());
            EXPECT_TRUE(window.contains(inWindow)) << child->metaObject()->className();
            EXPECT_GE(child->width(), child->minimumSizeHint().width())
                << child->metaObject()->className() << " squeezed";
            if (child->hasHeightForWidth()) {
                EXPECT_GE(child->height(), child->heightForWidth(child->width()))
                    << child->metaObject()->className() << " squeezed";
            }
            if (auto* text = dynamic_cast<PlainTextBlock*>(child)) {
                if (text->lineLimit() == 1) {
                    EXPECT_LE(text->naturalWidth(), text->width()) << text->text().toStdString();
                } else {
                    EXPECT_GE(text->height(), text->heightForWidth(text->width()))
                        << text->text().toStdString();
                }
            } else if (auto* label = qobject_cast<QLabel*>(child)) {
                EXPECT_GE(label->height(), label->heightForWidth(label->width()))
                    << label->text().toStdString();
            }
        }
    }

    // Before any widget.
    QApplication& app = qtTestApp();
    std::unique_ptr<AppTexts> texts = std::make_unique<AppTexts>();
    InMemorySettings& settings = texts->settings;
    platform::testing::FakeClock clock{800'000'000.0};
    platform::testing::ManualRunLoop loop{&clock};
    Installation timing = ViewTiming::install(loop, clock);
    platform::testing::FakeSystemAppearance appearance;
    TavrinThemeResolver resolver{settings, appearance, loop};
    QWidget host;
    platform::Subscription following =
        ViewEnvironment::followTheme(&host, resolver.themePublisher(), TavrinAccentRole::brand);
};

} // namespace tavrin::testing
