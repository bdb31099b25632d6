# The brand mark outline (core).
