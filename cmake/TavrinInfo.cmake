# The application information (version, build) written into the built bundle.
