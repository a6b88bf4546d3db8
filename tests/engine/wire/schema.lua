-- A schema for the tests, compiled with the sample's compiler.
return {
  Person = {"name string", "age integer", "marital boolean", "children *Person"},
  Data = {"numbers *integer", "bools *boolean", "number integer", "bignumber integer", "ratio double",
          "ratios *double", "price integer(2)", "names *string"},
  Pair = {"key string", "value integer"},
  Maps = {"people *Person(name)", "scores *Pair()"},
  Short = {"name string"},
  Outer = {"st Short"},
  Book = {"owner Person", "people *Person(name)", "guests *Person", "phones *Pair()"},
}, {greet = {tag = 5, request = "Person"}, ping = {tag = 7, request = "Short", response = "nil"}}
