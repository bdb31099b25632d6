# The legal documents and their parser.
