# View tests of the selection controls (tavrin_design_views_tests).
