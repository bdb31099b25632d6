#include "Features/MainWindow/Views/IntroHint.h"

void introHint(QWidget* /*target*/, bool /*isOn*/, double /*inset*/) {
    // Nothing yet: see the header.
}
