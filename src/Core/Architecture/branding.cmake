# Branding texts (core).
