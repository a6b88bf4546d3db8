-- The numbers of the client's enumerations and of the tables' rows that the scripts use.
return {
  Kind = {Hero = 2, Monster = 3, Building = 6},
  Camp = {Heroes = 1, Monsters = 2},
  Unit = {Knight = 1, Ranger = 2, Mage = 3, Imp = 11, Ogre = 12, Slime = 13},
  Sound = {Coin = 4, Victory = 7},
  UIFx = {Coin = 1, Sparkle = 2},
}
