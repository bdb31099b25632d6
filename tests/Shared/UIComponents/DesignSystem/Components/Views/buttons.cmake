# View tests of the buttons controls (tavrin_design_views_tests).
