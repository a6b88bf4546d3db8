-- What this release has: the update brings the music.
return {news = "news_music", music = 8}
