# Lists every class under the given folders that derives from QObject,
# directly or through our own classes, and whose body does not open with
# Q_OBJECT, then fails; class templates are left out, as moc reads none.
#
#   cmake -P QObjectMacro.cmake FOLDER...
#
# It reads declarations, not C++: comments are dropped and whitespace is
# folded, so a base list may span lines, and a class counts as derived when
# one of its bases is named in the table below or is a class found so
# deriving. Files in a Fixtures/ folder are data for tests and are skipped.
cmake_minimum_required(VERSION 3.25)

# Qt's classes that derive from QObject and that ours derive from or may.
# Qt's non-QObject bases (QAccessibleWidget, QDBusContext, QPaintDevice,
# QAbstractNativeEventFilter) must stay out.
set(qobject_types
  QObject QCoreApplication QGuiApplication QApplication QWidget QWindow QRasterWindow QSystemTrayIcon
  QTimer QThread QSocketNotifier
  QAbstractItemModel QAbstractListModel QAbstractTableModel QSortFilterProxyModel QIdentityProxyModel
  QStandardItemModel QStringListModel QAbstractItemDelegate QStyledItemDelegate
  QAbstractButton QPushButton QToolButton QCheckBox QRadioButton
  QFrame QLabel QLineEdit QTextEdit QPlainTextEdit QAbstractScrollArea QScrollArea QScrollBar
  QAbstractItemView QListView QTreeView QAbstractSlider QSlider QComboBox QMenu QDialog
  QMainWindow QStackedWidget QSplitter QStyle QCommonStyle QProxyStyle QGraphicsEffect
  QGraphicsOpacityEffect QAbstractAnimation QVariantAnimation QPropertyAnimation QAction
  QValidator QIODevice QLayout QDBusAbstractAdaptor QDBusVirtualObject)

set(roots)
foreach(i RANGE 3 ${CMAKE_ARGC})
  if(i LESS CMAKE_ARGC)
    list(APPEND roots "${CMAKE_ARGV${i}}")
  endif()
endforeach()
if(NOT roots)
  message(FATAL_ERROR "usage: cmake -P QObjectMacro.cmake FOLDER...")
endif()

set(identifier "[A-Za-z_][A-Za-z0-9_]*")
set(declaration
  "(template ?<[^;{}]*> ?)?(class|struct) ${identifier}(::${identifier})*( final)? ?: ?[^;{}]*{ ?(Q_OBJECT)?")

# One entry per declaration with bases: "file|name|base,base|template|Q_OBJECT".
set(entries)
foreach(root IN LISTS roots)
  get_filename_component(root "${root}" ABSOLUTE)
  get_filename_component(parent "${root}" DIRECTORY)
  file(GLOB_RECURSE files LIST_DIRECTORIES false "${root}/*.h" "${root}/*.cpp")
  foreach(file IN LISTS files)
    file(RELATIVE_PATH shown "${parent}" "${file}")
    if(shown MATCHES "(^|/)Fixtures/")
      continue()
    endif()
    file(READ "${file}" text)
    string(REGEX REPLACE "//[^\n]*" "" text "${text}")
    string(REGEX REPLACE "/\\*[^*]*\\*/" "" text "${text}")
    string(REGEX REPLACE "[ \t\r\n]+" " " text "${text}")
    string(REGEX MATCHALL "${declaration}" found "${text}")
    foreach(match IN LISTS found)
      string(REGEX MATCH "^(template ?<[^;{}]*> ?)?(class|struct) ([^ ]+)( final)? ?: ?([^{]*){ ?(Q_OBJECT)?$" _
                   "${match}")
      set(name "${CMAKE_MATCH_3}")
      set(is_template "")
      if(CMAKE_MATCH_1)
        set(is_template template)
      endif()
      set(carries "${CMAKE_MATCH_6}")
      set(bases "${CMAKE_MATCH_5}")
      # Down to bare names: no template arguments, access, namespaces or spaces.
      string(REGEX REPLACE "<[^<>]*>" "" bases "${bases}")
      string(REGEX REPLACE "<[^<>]*>" "" bases "${bases}")
      string(REGEX REPLACE "(public|protected|private|virtual) " "" bases "${bases}")
      string(REGEX REPLACE "${identifier}::" "" bases "${bases}")
      string(REGEX REPLACE "[ :]" "" bases "${bases}")
      list(APPEND entries "${shown}|${name}|${bases}|${is_template}|${carries}")
    endforeach()
  endforeach()
endforeach()

# Our classes become known one generation at a time.
set(known ${qobject_types})
set(grew TRUE)
while(grew)
  set(grew FALSE)
  foreach(entry IN LISTS entries)
    string(REPLACE "|" ";" fields "${entry}")
    list(GET fields 1 name)
    list(GET fields 2 bases)
    string(REGEX REPLACE "^.*::" "" name "${name}")
    string(REPLACE "," ";" bases "${bases}")
    if(name IN_LIST known)
      continue()
    endif()
    foreach(base IN LISTS bases)
      if(base IN_LIST known)
        list(APPEND known "${name}")
        set(grew TRUE)
        break()
      endif()
    endforeach()
  endforeach()
endwhile()

set(offenders)
foreach(entry IN LISTS entries)
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 shown)
  list(GET fields 1 name)
  list(GET fields 2 bases)
  list(GET fields 3 is_template)
  list(GET fields 4 carries)
  if(is_template OR carries)
    continue()
  endif()
  string(REPLACE "," ";" bases "${bases}")
  foreach(base IN LISTS bases)
    if(base IN_LIST known)
      list(APPEND offenders "  ${shown}: ${name}")
      break()
    endif()
  endforeach()
endforeach()

if(offenders)
  list(LENGTH offenders count)
  list(JOIN offenders "\n" listing)
  message(NOTICE "QObject subclasses whose body does not open with Q_OBJECT:\n${listing}")
  message(FATAL_ERROR "Each class listed needs Q_OBJECT first in its body (${count} in all)")
endif()
message(STATUS "Every QObject subclass that is not a class template opens with Q_OBJECT")
