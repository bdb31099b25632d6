#include "Features/MainWindow/Views/Zodiz/HubZodizNowPage.h"

HubZodizNowPage::HubZodizNowPage(TavrinWindowState& state, TavrinThemeResolver& resolver, QWidget* parent)
    : QWidget(parent), state_(state), resolver_(resolver) {}

HubZodizNowPage::~HubZodizNowPage() = default;
