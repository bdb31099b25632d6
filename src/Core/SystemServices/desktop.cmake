# Sources of this area of the system services.
