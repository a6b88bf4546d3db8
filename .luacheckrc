std = "luajit"
max_line_length = 120
-- Globals that begin with a capital are the client's exported classes and the scripts' own entry points.
ignore = {"11[123]/[A-Z].*", "212/self"}

files["tests/scenarios"] = {
  allow_defined = true,
  ignore = {"131"},
}
