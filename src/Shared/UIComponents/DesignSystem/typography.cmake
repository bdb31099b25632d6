# Text styles and motion curves.
