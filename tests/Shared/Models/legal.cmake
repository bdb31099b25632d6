# Legal acceptance and documents tests (tavrin_foundation_tests).
