# View tests of the inputs controls (tavrin_design_views_tests).
