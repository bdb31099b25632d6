# Fakes of this area.
