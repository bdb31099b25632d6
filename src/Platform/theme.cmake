# Qt-free stand-ins and Linux backends of this area.
