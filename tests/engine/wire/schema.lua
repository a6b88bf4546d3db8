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
  Entry = {"id integer", "value integer"},
  Ledger = {"byId *Entry(id)", "values *Entry()"},
  -- Ledger's maps as the arrays of elements that they are in the bytes, which may give a key twice.
  Entries = {"byId *Entry", "values *Entry"},
}, {greet = {tag = 5, request = "Person"}, ping = {tag = 7, request = "Short", response = "nil"}}
