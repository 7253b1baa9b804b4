<!DOCTYPE html>
<html lang="ja">
<head>
<meta charset="utf-8">
<title>アプリ一覧</title>
<style>
body { margin: 0; background: #f7ecd0; color: #3a2a18; font-size: 22px; }
.app { background: #fffaf0; border-bottom: 2px solid #c8a878; padding: 12px; }
.app a { color: #8a3a10; font-weight: bold; text-decoration: none; }
</style>
</head>
<body>
<div class="app"><img src="/images/coin.png" width="64" height="64" alt=""> <a href="https://apps.zarmenia.example/app/101">蔵の市</a><br>掘り出し物を探す旅</div>
<div class="app"><img src="/images/coin.png" width="64" height="64" alt=""> <a href="https://apps.zarmenia.example/app/102">骨董鑑定の腕くらべ</a><br>目利きを競う</div>
<div class="app"><img src="/images/coin.png" width="64" height="64" alt=""> <a href="https://apps.zarmenia.example/app/103">古書店の一年</a><br>本の値打ちを見抜く</div>
</body>
</html>
