# Qt, D-Bus and xcb backends of this area.
