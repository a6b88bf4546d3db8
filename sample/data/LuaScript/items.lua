-- An item's id names both its sprite and its text. A weapon for the knight has a row of the Appearance table.
return {
  {id = "sword", price = 300, appearance = 1},
  {id = "axe", price = 450, appearance = 2},
  {id = "potion_red", price = 40},
  {id = "shield", price = 380},
  {id = "gem", price = 900},
  {id = "bow", price = 320},
  {id = "scroll", price = 120},
  {id = "potion_green", price = 30},
  {id = "ring", price = 1500},
  {id = "staff", price = 500},
  {id = "key", price = 75},
  {id = "helmet", price = 260},
  {id = "potion_violet", price = 60},
  {id = "star", price = 5000},
}
