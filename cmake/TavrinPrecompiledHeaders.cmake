# Precompiled headers: the system headers that nearly every file of a layer
# includes, parsed once for the layer instead of once for each of its files.
# Each set holds only what its layer may include, so the Qt-free libraries
# never see a Qt header. -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON builds
# without them, which shows a file that forgets an include of its own.
#
# One library of a layer makes the header; the others of the same layer and
# flags reuse it (REUSE_FROM), since GCC takes a precompiled header only
# into a file compiled with the flags and macros it was made with.

set(TAVRIN_PCH_STANDARD
  <algorithm>
  <array>
  <chrono>
  <cmath>
  <cstdint>
  <filesystem>
  <functional>
  <limits>
  <map>
  <memory>
  <optional>
  <string>
  <string_view>
  <utility>
  <vector>
)

# What the views and the Qt backends include most.
set(TAVRIN_PCH_QT
  ${TAVRIN_PCH_STANDARD}
  <QAbstractButton>
  <QApplication>
  <QColor>
  <QEvent>
  <QFontMetricsF>
  <QHBoxLayout>
  <QImage>
  <QLabel>
  <QMouseEvent>
  <QObject>
  <QPainter>
  <QPainterPath>
  <QPointer>
  <QString>
  <QTimer>
  <QVBoxLayout>
  <QWidget>
)

set(TAVRIN_PCH_TESTS ${TAVRIN_PCH_STANDARD} <gtest/gtest.h>)
set(TAVRIN_PCH_QT_TESTS ${TAVRIN_PCH_QT} <gtest/gtest.h>)
