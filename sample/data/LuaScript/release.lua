-- What this release has. The update in sample/update replaces this file.
return {news = "news_first"}
