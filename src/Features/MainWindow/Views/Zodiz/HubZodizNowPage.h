#pragma once

#include <QWidget>

class TavrinThemeResolver;
class TavrinWindowState;

// The notch module's "now" tab in the hub: the now-playing hero and the
// pages card in the main column, the live notch preview beside them when
// the page is wide enough, else under them; an accent wash in the notch's
// own colours tops the page. The page writes nothing itself: its one action
// switches the module page to the appearance tab. The state and the
// resolver must outlive the page. Main thread only.
class HubZodizNowPage final : public QWidget {
    Q_OBJECT

public:
    HubZodizNowPage(TavrinWindowState& state, TavrinThemeResolver& resolver, QWidget* parent = nullptr);
    ~HubZodizNowPage() override;

private:
    TavrinWindowState& state_;
    TavrinThemeResolver& resolver_;
};
