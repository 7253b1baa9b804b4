<!DOCTYPE html>
<html lang="ja">
<head>
<meta charset="utf-8">
<title>バナー</title>
<style>
body { margin: 0; background: #3c2818; color: #fff4d8; font-size: 24px; }
a { color: #fff4d8; text-decoration: none; }
.bar { padding: 10px 16px; }
b { color: #f2c14e; }
</style>
</head>
<body>
<div class="bar"><a href="https://apps.zarmenia.example/app/202"><img src="/images/coin.png" width="72" height="72" alt=""> <b>蔵の市</b>　掘り出し物を探しに行こう</a></div>
</body>
</html>
